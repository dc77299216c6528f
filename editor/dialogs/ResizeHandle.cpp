/*
 * Passes a press on the grip to its panel as a drag start and recolours its image on hover; a
 * missing panel or image is skipped.
 */
#include "editor/dialogs/ResizeHandle.h"

#include "editor/dialogs/ResizablePanel.h"
#include "engine/ui/Image.h"

void ResizeHandle::OnMouseDown() {
  if (ResizablePanel* panel = TargetPanel.get()) panel->StartDragging(DragX, DragY, DragUp, DragRight);
}

void ResizeHandle::OnMouseOver() {
  if (engine::Image* image = MouseOverImage.get()) image->SetColor(MouseOverColor);
}

void ResizeHandle::OnMouseOut() {
  if (engine::Image* image = MouseOverImage.get()) image->SetColor(MouseOutColor);
}
