// The hook library that watches a module's windows being destroyed, and the log it writes
// beside itself: names shared by the library and the tests.
#pragma once

namespace tolmira::testing {

inline constexpr char kWindowWatchLibrary[] = "window_watch.dll";
inline constexpr char kWindowWatchLog[] = "WindowWatch.log";
// RefuseWindowCreation refuses to let the watched thread create windows of the class this file
// (beside the library) names.
inline constexpr char kRefusedClassFile[] = "WindowRefuse.txt";

}  // namespace tolmira::testing
