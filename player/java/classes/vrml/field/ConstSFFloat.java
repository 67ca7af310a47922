package vrml.field;

import vrml.ConstField;

public class ConstSFFloat extends ConstField {
    // A standalone value of the type's default.
    public ConstSFFloat() {
        construct(0f);
    }

    public ConstSFFloat(float value) {
        construct(value);
    }

    private native long construct(float value);

    public float getValue() {
        return vrml.nimbra.SFFloat.getValue(this);
    }
}
