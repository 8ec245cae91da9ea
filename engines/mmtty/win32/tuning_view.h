// The tuning display: the band's spectrum from TuningScale::kLowHz to kHighHz with a marker on
// the mark tone and one on the space tone. A left click tells the parent window the frequency
// under the mouse (kTuneClickMessage, wParam = Hz); the parent decides what to tune.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tolmira::mmtty {

inline constexpr UINT kTuneClickMessage = WM_APP + 1;

HWND CreateTuningView(HWND parent, HINSTANCE instance, int id);
void SetTuningMarkers(HWND view, int markHz, int spaceHz);
// bins: the spectrum on its 0..100 scale, bin i at i * binHz.
void SetTuningSpectrum(HWND view, const int32_t* bins, int count, double binHz);

}  // namespace tolmira::mmtty
