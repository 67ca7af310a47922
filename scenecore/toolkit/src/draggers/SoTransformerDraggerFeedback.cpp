// Temporary empty bodies, filled in by the drag code.
#include <scenecore/SoTransformerDragger.h>

void SoTransformerDragger::setHighlights() {}
void SoTransformerDragger::setFeedback() {}
void SoTransformerDragger::setFeedbackForTranslate() {}
void SoTransformerDragger::setFeedbackForScale() {}
void SoTransformerDragger::setFeedbackForRotate() {}
