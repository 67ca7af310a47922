package vrml.field;

import vrml.Field;

public class SFRotation extends Field {
    // A standalone value of the type's default.
    public SFRotation() {
        construct(0f, 0f, 1f, 0f);
    }

    public SFRotation(float axisX, float axisY, float axisZ, float angle) {
        construct(axisX, axisY, axisZ, angle);
    }

    public SFRotation(float[] value) {
        construct(value[0], value[1], value[2], value[3]);
    }

    private native long construct(float x, float y, float z, float angle);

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
