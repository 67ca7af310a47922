package vrml.field;

import vrml.Field;

public class SFVec3f extends Field {
    // A standalone value of the type's default.
    public SFVec3f() {
        construct(0f, 0f, 0f);
    }

    public SFVec3f(float x, float y, float z) {
        construct(x, y, z);
    }

    public SFVec3f(float[] value) {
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

    public void setValue(float[] value) {
        vrml.nimbra.SFVec3f.setValue(value, this);
    }

    public void setValue(float v0, float v1, float v2) {
        setValue(new float[] {v0, v1, v2});
    }
}
