package vrml.field;

import vrml.ConstField;

public class ConstSFVec2f extends ConstField {
    public ConstSFVec2f() {
    }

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
