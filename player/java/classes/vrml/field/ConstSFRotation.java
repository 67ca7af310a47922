package vrml.field;

import vrml.ConstField;

public class ConstSFRotation extends ConstField {
    // A standalone value of the type's default.
    public ConstSFRotation() {
        construct(0f, 0f, 1f, 0f);
    }

    public ConstSFRotation(float axisX, float axisY, float axisZ, float angle) {
        construct(axisX, axisY, axisZ, angle);
    }

    public ConstSFRotation(float[] value) {
        construct(value[0], value[1], value[2], value[3]);
    }

    private native long construct(float x, float y, float z, float angle);

    public void getValue(float[] value) {
        float[] v = vrml.nimbra.SFRotation.getValue(this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }
}
