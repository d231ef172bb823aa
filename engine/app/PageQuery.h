#pragma once
// A web page's URL query as program arguments, so the page takes the
// options the desktop program does: "?level=5&seed=3&autoplay=1&mute=1"
// reads as --level 5 --seed 3 --autoplay --mute.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `query` with or without its leading "?". Names and values are
// percent-decoded ("+" is a space). A name that `isFlag` calls a flag is
// given alone when its value is empty, "1", "true", "yes" or "on", and left
// out otherwise; any other name is given with its value as the next argument.
// Names that are empty or start with "-" are left out.
std::vector<std::string> ArgumentsFromQuery(std::string_view query,
                                            const std::function<bool(const std::string& name)>& isFlag);

}  // namespace engine
