/*
 * Creates a uniquely named directory under the system temp folder and removes it with its contents
 * when the object goes.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <system_error>

namespace tolmira::testing {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // create_directory gives false when the name already exists, and the counter then moves on to
    // the next name.
    for (;;) {
        path_ = std::filesystem::temp_directory_path() /
                ("tolmira-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::error_code error;
        if (std::filesystem::create_directory(path_, error)) break;
    }
}

TempDir::~TempDir() {
    // Errors are dropped so that the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tolmira::testing
