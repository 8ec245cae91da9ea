// Number texts: whatever a label or the exchange file holds is read back as a number, and every
// number written is read back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/number_text.h"

using namespace tolmira;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int64_t whole = in.ConsumeIntegral<int64_t>();
    const double real = in.ConsumeFloatingPoint<double>();
    const std::string text = in.ConsumeRemainingBytesAsString();

    int64_t back = 0;
    const std::string plain = PlainDecimal(whole);
    std::from_chars(plain.data(), plain.data() + plain.size(), back);
    if (back != whole) std::abort();
    const std::string blank = BlankDecimal(whole);
    if ((whole >= 0) != (blank[0] == ' ')) std::abort();

    const int32_t rounded = RoundHalfEven(real);
    if (std::isfinite(real) && std::fabs(real) < 2e9 && std::fabs(rounded - real) > 0.5) std::abort();
    (void)BlankDecimalReal(real);

    const double leading = LeadingNumber(text);
    (void)RoundHalfEven(leading);
    return 0;
}
