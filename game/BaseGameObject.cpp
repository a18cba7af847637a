// BaseGameObject: a freed object leaves the mouse selection.
#include "game/BaseGameObject.h"

#include "game/SelectedObject.h"

BaseGameObject::~BaseGameObject() {
    SelectedObject::Forget(this);
}
