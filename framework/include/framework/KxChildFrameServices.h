#pragma once
// What the document properties keep of a document's child frame: the view
// arrangement, its four splitter positions in percent and where the preview
// and the wiring view sit. The shell's child frame implements this.

class KxChildFrameServices {
public:
    virtual ~KxChildFrameServices() = default;
    virtual int getViews() const = 0;
    virtual void setViews(int views) = 0;
    virtual int getInnerVerticalSplit() const = 0;
    virtual void setInnerVerticalSplit(int percent) = 0;
    virtual int getOuterVerticalSplit() const = 0;
    virtual void setOuterVerticalSplit(int percent) = 0;
    virtual int getInnerHorizontalSplit() const = 0;
    virtual void setInnerHorizontalSplit(int percent) = 0;
    virtual int getOuterHorizontalSplit() const = 0;
    virtual void setOuterHorizontalSplit(int percent) = 0;
    virtual bool isPreviewBelow() const = 0;
    virtual void setPreviewBelow(bool below) = 0;
    virtual bool isWiringBelow() const = 0;
    virtual void setWiringBelow(bool below) = 0;
};
