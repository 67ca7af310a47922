package vrml.field;

import vrml.ConstField;

public class ConstSFString extends ConstField {
    // A standalone value of the type's default.
    public ConstSFString() {
        construct((String) null);
    }

    public ConstSFString(String value) {
        construct(value);
    }

    private native long construct(String value);

    public String getValue() {
        return vrml.nimbra.SFString.getValue(this);
    }
}
