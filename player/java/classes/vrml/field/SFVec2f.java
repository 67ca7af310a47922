package vrml.field;

import vrml.Field;

public class SFVec2f extends Field {
    // A standalone value of the type's default.
    public SFVec2f() {
        construct(0f, 0f);
    }

    public SFVec2f(float x, float y) {
        construct(x, y);
    }

    public SFVec2f(float[] value) {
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

    public void setValue(float[] value) {
        vrml.nimbra.SFVec2f.setValue(value, this);
    }

    public void setValue(float v0, float v1) {
        setValue(new float[] {v0, v1});
    }
}
