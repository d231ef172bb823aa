#include "app/DataFolder.h"

#include <cstdio>
#include <string>

namespace app {

bool SetUpServicesOrSay(engine::Engine& engine, const engine::ServicesOptions& services) {
    std::string problem;
    if (engine::SetUpServices(engine.Systems(), services, &problem)) return true;
    std::fprintf(stderr, "tread: %s; close that game first, or give another folder with --data-dir\n",
                 problem.c_str());
    return false;
}

}  // namespace app
