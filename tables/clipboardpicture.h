#pragma once

// A picture of a table for the clipboard ("Billede"): the control's image with a 1-pixel grey
// frame ($FF808080) along its edge. The frame lies on the image's outermost pixels whatever the
// screen's device pixel ratio, so a picture grabbed on a high-density screen has a frame one
// device pixel wide, not two, and never one pixel short of the edge.

class QImage;
class QWidget;

// Draws the frame on the outermost pixels of img.
void TegnBilledRamme(QImage& img);
// The widget's picture with its frame.
QImage BilledeMedRamme(QWidget* w);
// Puts that picture on the clipboard; nothing when there is no clipboard service.
void BilledeTilKlipbord(QWidget* w);
