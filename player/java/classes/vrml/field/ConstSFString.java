package vrml.field;

import vrml.ConstField;

public class ConstSFString extends ConstField {
    public ConstSFString() {
    }

    public String getValue() {
        return vrml.nimbra.SFString.getValue(this);
    }
}
