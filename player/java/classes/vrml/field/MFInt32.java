package vrml.field;

import vrml.MField;

public class MFInt32 extends MField {
    // A standalone value of the type's default.
    public MFInt32() {
        construct(0, (int[]) null);
    }

    public MFInt32(int size, int[] values) {
        construct(size, values);
    }

    public MFInt32(int[] values) {
        construct(values.length, values);
    }

    private native long construct(int size, int[] values);

    public void getValue(int[] values) {
        int[] v = vrml.nimbra.MFInt32.getValue(this);
        System.arraycopy(v, 0, values, 0, Math.min(v.length, values.length));
    }

    public int get1Value(int index) {
        return vrml.nimbra.MFInt32.getIndexedValue(index, this);
    }

    public void setValue(int[] values) {
        vrml.nimbra.MFInt32.setValue(values, this);
    }

    public void set1Value(int index, int value) {
        vrml.nimbra.MFInt32.setIndexedValue(index, value, this);
    }

    public void setValue(int size, int[] values) {
        setValue1(size, values);
    }

    private native void setValue1(int size, int[] values);

    public native void addValue(int value);

    public native void insertValue(int index, int value);
}
