// Replacing a file's content so that a reader never sees a partial write.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Writes content to a temporary file beside file, flushes it to disk and renames it over file.
// On any failure the old file stays as it was and the temporary file is removed.
void replace_file(const std::filesystem::path& file, std::string_view content);

}  // namespace platform
