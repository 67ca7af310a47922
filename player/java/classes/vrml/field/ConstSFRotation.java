package vrml.field;

import vrml.ConstField;

public class ConstSFRotation extends ConstField {
    public ConstSFRotation() {
    }

    public void getValue(float[] value) {
        float[] v = vrml.nimbra.SFRotation.getValue(this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }
}
