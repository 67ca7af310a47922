package vrml.field;

import vrml.Field;

public class SFRotation extends Field {
    public SFRotation() {
    }

    public void getValue(float[] value) {
        float[] v = vrml.nimbra.SFRotation.getValue(this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }

    public void setValue(float[] value) {
        vrml.nimbra.SFRotation.setValue(value, this);
    }

    public void setValue(float v0, float v1, float v2, float v3) {
        setValue(new float[] {v0, v1, v2, v3});
    }
}
