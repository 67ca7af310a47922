package vrml.field;

import vrml.MField;

public class MFString extends MField {
    // A standalone value of the type's default.
    public MFString() {
        construct(0, (String[]) null);
    }

    public MFString(int size, String[] values) {
        construct(size, values);
    }

    public MFString(String[] values) {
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

    public void setValue(String[] values) {
        vrml.nimbra.MFString.setValue(values, this);
    }

    public void set1Value(int index, String value) {
        vrml.nimbra.MFString.setIndexedValue(index, value, this);
    }

    public void setValue(int size, String[] values) {
        setValue1(size, values);
    }

    private native void setValue1(int size, String[] values);

    public native void addValue(String value);

    public native void insertValue(int index, String value);
}
