package vrml.field;

import vrml.MField;

public class MFVec2f extends MField {
    public MFVec2f() {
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
}
