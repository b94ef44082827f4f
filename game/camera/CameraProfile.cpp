#include "game/camera/CameraProfile.h"

#include "engine/assets/FieldWalk.h"

namespace game {

REGISTER_DATA_ASSET(CameraProfile);

CameraProfile::CameraProfile(const CameraProfile& profileToCopy) : DataAssetT() {
    Init(profileToCopy);
}

void CameraProfile::Init(const CameraProfile& profileToCopy) {
    if (&profileToCopy == this) return;
    // The field list is the one declaration in Fields, so a field added there is copied too.
    auto& source = const_cast<CameraProfile&>(profileToCopy);
    engine::CopyFields([this](engine::FieldVisitor& v) { Fields(v); },
                       [&source](engine::FieldVisitor& v) { source.Fields(v); });
}

}  // namespace game
