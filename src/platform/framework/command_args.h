// Decoding of a call's named string arguments, with the channel's failure texts.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DecodedArgs {
  std::vector<std::string> values;  // in the order of the keys, when every one decoded
  std::optional<std::string> failure;
};

// Looks the keys up in order in the argument record; the first that is missing or not a string
// ends decoding with its failure text.
DecodedArgs decode_string_args(std::string_view command, const nlohmann::json& args,
                               std::span<const std::string_view> keys);

}  // namespace platform
