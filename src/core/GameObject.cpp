/*
 * Changes an object's picture and hit box together, so that neither lags behind the other.
 */
#include "core/GameObject.h"

#include "core/SpriteSizes.h"

namespace velmora {

void GameObject::setSprite(const std::string& name) {
    sprite = name;
    const SpriteSize size = spriteSize(name);
    setBox(-size.originX, -size.originY, size.w, size.h);
}

}  // namespace velmora
