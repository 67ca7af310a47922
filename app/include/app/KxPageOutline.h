#pragma once
// The flat guide in the document's scene that shows where the published
// page lies (the page rectangle, or a dashed cross through the origin when
// no rectangle is shown), and the fit of the default viewpoint to the page.
// Scene units are 72 page pixels each. The document builds the guide; the
// page-size commands switch it.

class ZvGroup;
class ZvViewpoint;

// Adds the guide's transform, shape and material to `group`, drawing the
// dashed cross.
void buildPageGuide(ZvGroup* group);
// The page rectangle of the given pixel size, or the dashed cross again.
void setPageOutline(ZvGroup* group, bool showRectangle, int widthPixels, int heightPixels);
// Sets the viewpoint's field of view so that the smaller page side fills
// it; a page under one pixel, or a viewpoint at z = 0, leaves it as it is.
void fitViewpointToPage(int widthPixels, int heightPixels, bool fit, ZvViewpoint* viewpoint);
