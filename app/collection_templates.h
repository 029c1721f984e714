// The collection screen's interface: the "ZombieCollection" panel's pages, arrows, model containers,
// play button and detail panel, and the templates "ZombieProfile" (a character card or large model),
// "CollectionPage" and the unlock and upgrade particles.
#pragma once
#include "engine/core/object.h"

namespace shamble {

// Builds the collection screen on its (inactive) panel.
void BuildCollectionScreen(engine::GameObject& panel);
// Registers the card, page and particle templates.
void RegisterCollectionTemplates();

}  // namespace shamble
