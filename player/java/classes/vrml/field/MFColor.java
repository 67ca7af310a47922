package vrml.field;

import vrml.MField;

public class MFColor extends MField {
    // A standalone value of the type's default.
    public MFColor() {
        construct(0, (float[]) null);
    }

    public MFColor(int size, float[] values) {
        construct(size, values);
    }

    public MFColor(float[] values) {
        construct(values.length, values);
    }

    public MFColor(float[][] values) {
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
        float[][] v = vrml.nimbra.MFColor.getValue(this);
        for (int i = 0; i < v.length && i < values.length; ++i)
            System.arraycopy(v[i], 0, values[i], 0, Math.min(v[i].length, values[i].length));
    }

    public void get1Value(int index, float[] value) {
        float[] v = vrml.nimbra.MFColor.getIndexedValue(index, this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }

    public void setValue(float[][] values) {
        vrml.nimbra.MFColor.setValue(values, this);
    }

    public void set1Value(int index, float[] value) {
        vrml.nimbra.MFColor.setIndexedValue(index, value, this);
    }

    public void setValue(int size, float[] values) {
        setValue2(size, values);
    }

    private native void setValue2(int size, float[] values);

    public void addValue(float red, float green, float blue) {
        addValue2(red, green, blue);
    }

    private native void addValue2(float red, float green, float blue);

    public void insertValue(int index, float red, float green, float blue) {
        insertValue2(index, red, green, blue);
    }

    private native void insertValue2(int index, float red, float green, float blue);
}
