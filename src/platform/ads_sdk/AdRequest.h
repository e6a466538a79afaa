#pragma once
// What an advert request asks for. The game always sends the default request.
#include <string>
#include <vector>

namespace tw {

struct AdRequest {
  std::vector<std::string> keywords;
};

}  // namespace tw
