package vrml.field;

import vrml.ConstMField;

public class ConstMFString extends ConstMField {
    // A standalone value of the type's default.
    public ConstMFString() {
        construct(0, (String[]) null);
    }

    public ConstMFString(int size, String[] values) {
        construct(size, values);
    }

    public ConstMFString(String[] values) {
        construct(values.length, values);
    }

    private native long construct(int size, String[] values);

    public void getValue(String[] values) {
        String[] v = vrml.nimbra.MFString.getValue(this);
        System.arraycopy(v, 0, values, 0, Math.min(v.length, values.length));
    }

    public String get1Value(int index) {
        return vrml.nimbra.MFString.getIndexedValue(index, this);
    }
}
