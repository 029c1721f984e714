// The whole interface layer in one include.
//
// Index: Canvas (screen-space root, reference 1080 x 1920, sorting order) · RectTransform (anchors,
// pivot, anchored position, size, offsets, canvas/screen conversions) · Graphic, Image, RaycastTarget,
// RaycastFilter · SpriteSizes (native sprite shapes) · NumberFormat ("N0") · TextLabel (rich text,
// per-character quads) · CanvasGroup · Mask · LayoutGroup
// (HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup), ContentSizeFitter, LayoutElement ·
// ScrollRect · pointer handlers and EventSystem · Button · UiLookup · MessageReceiver, UiMessages ·
// Tween · UiSystem (the frame step: pointer events, tweens, then layout of what changed). Every UI
// component can be copied with its object (Templates::Instantiate of a live object).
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
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprites.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_message.h"
#include "engine/ui/ui_system.h"
