// NullCursor: no game cursor until the cursor lands; the system cursor counts as owned.
#pragma once

#include "ui/ICursor.h"

class NullCursor : public ICursor {
public:
    bool get_Exists() override { return false; }
    void Create(World& /*world*/, Art* /*art*/, float /*dpiScale*/) override {}
    void Update() override {}
    void Draw(EldmoorBatcher2D& /*batcher*/) override {}
    void CreateGraphic(float /*dpiScale*/) override {}
    bool get_SystemCursorOwned() override { return true; }
    void TakeSystemCursor() override {}
    void ReleaseSystemCursor() override {}
    void ResetGraphic() override {}
    void Destroy() override {}
};
