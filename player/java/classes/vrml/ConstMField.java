package vrml;

public abstract class ConstMField extends ConstField {
    public native int getSize();
}
