package vrml.field;

import vrml.ConstMField;

public class ConstMFRotation extends ConstMField {
    // A standalone value of the type's default.
    public ConstMFRotation() {
        construct(0, (float[]) null);
    }

    public ConstMFRotation(int size, float[] values) {
        construct(size, values);
    }

    public ConstMFRotation(float[] values) {
        construct(values.length, values);
    }

    public ConstMFRotation(float[][] values) {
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
}
