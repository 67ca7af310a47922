package vrml.field;

import vrml.ConstField;

public class ConstSFFloat extends ConstField {
    public ConstSFFloat() {
    }

    public ConstSFFloat(float value) {
        construct(value);
    }

    private native long construct(float value);

    public float getValue() {
        return vrml.nimbra.SFFloat.getValue(this);
    }
}
