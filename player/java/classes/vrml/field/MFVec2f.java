package vrml.field;

import vrml.MField;

public class MFVec2f extends MField {
    // A standalone value of the type's default.
    public MFVec2f() {
        construct(0, (float[]) null);
    }

    public MFVec2f(int size, float[] values) {
        construct(size, values);
    }

    public MFVec2f(float[] values) {
        construct(values.length, values);
    }

    public MFVec2f(float[][] values) {
        construct2(values);
    }

    private native long construct(int size, float[] values);

    private native long construct2(float[][] values);

    private native void getValue1(float[] values);

    // Every element, one after the other; the array must hold them all.
    public void getValue(float[] values) {
        getValue1(values);
    }

    public void getValue(float[][] values) {
        float[][] v = vrml.nimbra.MFVec2f.getValue(this);
        for (int i = 0; i < v.length && i < values.length; ++i)
            System.arraycopy(v[i], 0, values[i], 0, Math.min(v[i].length, values[i].length));
    }

    public void get1Value(int index, float[] value) {
        float[] v = vrml.nimbra.MFVec2f.getIndexedValue(index, this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }

    public void setValue(float[][] values) {
        vrml.nimbra.MFVec2f.setValue(values, this);
    }

    public void set1Value(int index, float[] value) {
        vrml.nimbra.MFVec2f.setIndexedValue(index, value, this);
    }

    public void setValue(int size, float[] values) {
        setValue2(size, values);
    }

    private native void setValue2(int size, float[] values);

    public native void addValue(float x, float y);

    public native void insertValue(int index, float x, float y);
}
