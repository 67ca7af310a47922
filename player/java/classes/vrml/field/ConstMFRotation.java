package vrml.field;

import vrml.ConstMField;

public class ConstMFRotation extends ConstMField {
    public ConstMFRotation() {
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
