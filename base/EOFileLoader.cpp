// The one-time disposal of a data-file loader.
#include "base/EOFileLoader.h"

void EOFileLoader::Dispose() {
    if (isDisposed_)
        return;
    isDisposed_ = true;
    ClearResources();
}
