// The whole interface layer in one include: canvas, rect transforms, graphics, labels, groups, masks,
// layout, scroll views, pointer events, buttons, lookups, messages and tweens.
#pragma once
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_message.h"
#include "engine/ui/ui_system.h"
