#pragma once
// Registers the interface widget components (Canvas, RectTransform, Label, Image, Button,
// Slider, CanvasGroup, TooltipTrigger, SlotList, GraphicRaycaster) and their named operations.

namespace platform {

class TypeRegistry;

/// Adds the widget types to `registry`. Safe to call more than once.
void register_ui_types(TypeRegistry& registry);

} // namespace platform
