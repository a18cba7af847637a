// Program entry of Vesmar Shard.
#include "app/Version.h"

#include <cstdio>

int main(int, char**) {
    std::printf("%s\n", Version::Text().c_str());
    return 0;
}
