package vrml.field;

import vrml.MField;

public class MFRotation extends MField {
    // A standalone value of the type's default.
    public MFRotation() {
        construct(0, (float[]) null);
    }

    public MFRotation(int size, float[] values) {
        construct(size, values);
    }

    public MFRotation(float[] values) {
        construct(values.length, values);
    }

    public MFRotation(float[][] values) {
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
        float[][] v = vrml.nimbra.MFRotation.getValue(this);
        for (int i = 0; i < v.length && i < values.length; ++i)
            System.arraycopy(v[i], 0, values[i], 0, Math.min(v[i].length, values[i].length));
    }

    public void get1Value(int index, float[] value) {
        float[] v = vrml.nimbra.MFRotation.getIndexedValue(index, this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }

    public void setValue(float[][] values) {
        vrml.nimbra.MFRotation.setValue(values, this);
    }

    public void set1Value(int index, float[] value) {
        vrml.nimbra.MFRotation.setIndexedValue(index, value, this);
    }

    public void setValue(int size, float[] values) {
        setValue2(size, values);
    }

    private native void setValue2(int size, float[] values);

    public void addValue(float axisX, float axisY, float axisZ, float angle) {
        addValue2(axisX, axisY, axisZ, angle);
    }

    private native void addValue2(float axisX, float axisY, float axisZ, float angle);

    public void insertValue(int index, float axisX, float axisY, float axisZ, float angle) {
        insertValue2(index, axisX, axisY, axisZ, angle);
    }

    private native void insertValue2(int index, float axisX, float axisY, float axisZ,
                                     float angle);
}
