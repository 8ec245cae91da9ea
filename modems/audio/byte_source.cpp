#include "modems/audio/byte_source.h"

#include <filesystem>
#include <system_error>

namespace tolmira::audio {

FileBytes::FileBytes(const std::string& path, std::string& problem) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        problem = path + ": is a folder, not a recording.";
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = path + ": cannot open the file.";
        return;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    file_.open(path, std::ios::binary);
    if (error || !file_) {
        problem = path + ": cannot open the file.";
        return;
    }
    size_ = size;
}

bool FileBytes::ReadAt(uint64_t offset, void* out, size_t count) {
    if (offset > size_ || count > size_ - offset) return false;
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    // istream::read turns a failing read into a state, never an exception.
    file_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
    return file_.gcount() == static_cast<std::streamsize>(count);
}

}  // namespace tolmira::audio
