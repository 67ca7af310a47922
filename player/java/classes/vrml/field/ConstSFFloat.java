package vrml.field;

import vrml.ConstField;

public class ConstSFFloat extends ConstField {
    public ConstSFFloat() {
    }

    public float getValue() {
        return vrml.nimbra.SFFloat.getValue(this);
    }
}
