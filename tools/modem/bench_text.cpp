#include "bench_text.h"

namespace tolmira::modem {

namespace {

const char kProse[] =
    "Good evening and thanks for the call. Your signal is steady here with a little fading now and then, "
    "and the copy is solid. The name here is Martin and the town is a small place near the river, about "
    "forty miles north of the city. The rig is an old transceiver running twenty watts into a wire dipole "
    "strung between the house and a tall pine tree at the end of the garden. The weather has been wet all "
    "week, so the antenna work I had planned will have to wait until spring. I have been on this mode for "
    "three years and still enjoy a long chat more than a quick exchange of reports. Last month I worked a "
    "station on a small island in the Atlantic with only five watts, which was a real thrill. How is the "
    "band at your end tonight? It seems quieter than usual, with only a few traces on the waterfall. "
    "I will send a card by the bureau if you would like one; mine is already on the way. "
    "Please give my best regards to your family and I hope we meet again on the air soon. "
    "So back to you for your comments, and have a pleasant weekend. ";

}  // namespace

std::string BenchText(size_t minimumChars) {
    std::string text;
    while (text.size() < minimumChars) text += kProse;
    return text;
}

}  // namespace tolmira::modem
