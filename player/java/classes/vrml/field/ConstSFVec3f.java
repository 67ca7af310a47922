package vrml.field;

import vrml.ConstField;

public class ConstSFVec3f extends ConstField {
    // A standalone value of the type's default.
    public ConstSFVec3f() {
        construct(0f, 0f, 0f);
    }

    public ConstSFVec3f(float x, float y, float z) {
        construct(x, y, z);
    }

    public ConstSFVec3f(float[] value) {
        construct(value[0], value[1], value[2]);
    }

    private native long construct(float x, float y, float z);

    public void getValue(float[] value) {
        float[] v = vrml.nimbra.SFVec3f.getValue(this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }

    public float getX() {
        return vrml.nimbra.SFVec3f.getValue(this)[0];
    }

    public float getY() {
        return vrml.nimbra.SFVec3f.getValue(this)[1];
    }

    public float getZ() {
        return vrml.nimbra.SFVec3f.getValue(this)[2];
    }
}
