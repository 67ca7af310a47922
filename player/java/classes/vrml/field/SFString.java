package vrml.field;

import vrml.Field;

public class SFString extends Field {
    // A standalone value of the type's default.
    public SFString() {
        construct((String) null);
    }

    public SFString(String value) {
        construct(value);
    }

    private native long construct(String value);

    public String getValue() {
        return vrml.nimbra.SFString.getValue(this);
    }

    public void setValue(String value) {
        vrml.nimbra.SFString.setValue(value, this);
    }
}
