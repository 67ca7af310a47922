package vrml;

// One event a script receives: the Script node and the index of the eventIn.
public class Event implements Cloneable {
    private long script;
    private long identifier;

    public Event(int unused) {
    }

    public native String getName();

    public native ConstField getValue();

    public native double getTimeStamp();

    public native Object clone();

    public native void freeResources();

    public String toString() {
        return vrml.nimbra.FieldString.toString(this);
    }
}
