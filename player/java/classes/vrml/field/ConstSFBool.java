package vrml.field;

import vrml.ConstField;

public class ConstSFBool extends ConstField {
    public ConstSFBool() {
    }

    public boolean getValue() {
        return vrml.nimbra.SFBool.getValue(this);
    }
}
