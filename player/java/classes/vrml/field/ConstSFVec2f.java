package vrml.field;

import vrml.ConstField;

public class ConstSFVec2f extends ConstField {
    // A standalone value of the type's default.
    public ConstSFVec2f() {
        construct(0f, 0f);
    }

    public ConstSFVec2f(float x, float y) {
        construct(x, y);
    }

    public ConstSFVec2f(float[] value) {
        construct(value[0], value[1]);
    }

    private native long construct(float x, float y);

    public void getValue(float[] value) {
        float[] v = vrml.nimbra.SFVec2f.getValue(this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }

    public float getX() {
        return vrml.nimbra.SFVec2f.getValue(this)[0];
    }

    public float getY() {
        return vrml.nimbra.SFVec2f.getValue(this)[1];
    }
}
