package vrml;

public abstract class MField extends Field {
    public native int getSize();

    public native void clear();

    public native void delete(int index);
}
