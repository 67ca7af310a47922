package vrml.external.field;

// An eventIn of a node of the world: the node, the field's index, the
// scene and the field's type code.
public class EventIn {
    public static final int SFBool = 1;
    public static final int SFImage = 2;
    public static final int SFTime = 3;
    public static final int SFColor = 4;
    public static final int MFColor = 5;
    public static final int SFFloat = 6;
    public static final int MFFloat = 7;
    public static final int SFInt32 = 8;
    public static final int MFInt32 = 9;
    public static final int SFNode = 10;
    public static final int MFNode = 11;
    public static final int SFRotation = 12;
    public static final int MFRotation = 13;
    public static final int SFString = 14;
    public static final int MFString = 15;
    public static final int SFVec2f = 16;
    public static final int MFVec2f = 17;
    public static final int SFVec3f = 18;
    public static final int MFVec3f = 19;

    private long identifier;
    private long fieldindex;
    private long scene;
    // The player's hold on the node, kept until this object is collected.
    private long hold;
    int type;

    public EventIn() {
    }

    public int getType() {
        return type;
    }

    public native void freeResources();
}
