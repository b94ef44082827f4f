/*
 * Enters MeshFilter in the component registry through the REGISTER_COMPONENT macro.
 */
#include "engine/render/MeshFilter.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(MeshFilter);

}  // namespace engine
