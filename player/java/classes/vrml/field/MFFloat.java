package vrml.field;

import vrml.MField;

public class MFFloat extends MField {
    // A standalone value of the type's default.
    public MFFloat() {
        construct(0, (float[]) null);
    }

    public MFFloat(int size, float[] values) {
        construct(size, values);
    }

    public MFFloat(float[] values) {
        construct(values.length, values);
    }

    private native long construct(int size, float[] values);

    public void getValue(float[] values) {
        float[] v = vrml.nimbra.MFFloat.getValue(this);
        System.arraycopy(v, 0, values, 0, Math.min(v.length, values.length));
    }

    public float get1Value(int index) {
        return vrml.nimbra.MFFloat.getIndexedValue(index, this);
    }

    public void setValue(float[] values) {
        vrml.nimbra.MFFloat.setValue(values, this);
    }

    public void set1Value(int index, float value) {
        vrml.nimbra.MFFloat.setIndexedValue(index, value, this);
    }

    public void setValue(int size, float[] values) {
        setValue1(size, values);
    }

    private native void setValue1(int size, float[] values);

    public native void addValue(float value);

    public native void insertValue(int index, float value);
}
