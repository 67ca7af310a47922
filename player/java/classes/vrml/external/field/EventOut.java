package vrml.external.field;

// An eventOut of a node of the world: the node, the field's index, the
// scene and the field's type code (the codes of EventIn).
public class EventOut {
    private long identifier;
    private long fieldindex;
    private long scene;
    // The player's hold on the node, kept until this object is collected.
    private long hold;
    int type;

    public EventOut() {
    }

    public int getType() {
        return type;
    }

    // The observer's callback runs after every cascade in which the eventOut
    // sent an event, for as long as the world lives.
    public void advise(EventOutObserver observer, Object userData) {
        adviseNative(observer, userData);
    }

    private native void adviseNative(EventOutObserver observer, Object userData);

    private native void adviseNativeIE(int observer, Object userData);

    public native void freeResources();
}
