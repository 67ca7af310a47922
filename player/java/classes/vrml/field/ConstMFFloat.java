package vrml.field;

import vrml.ConstMField;

public class ConstMFFloat extends ConstMField {
    // A standalone value of the type's default.
    public ConstMFFloat() {
        construct(0, (float[]) null);
    }

    public ConstMFFloat(int size, float[] values) {
        construct(size, values);
    }

    public ConstMFFloat(float[] values) {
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
}
