package vrml.field;

import vrml.Field;

public class SFFloat extends Field {
    // A standalone value of the type's default.
    public SFFloat() {
        construct(0f);
    }

    public SFFloat(float value) {
        construct(value);
    }

    private native long construct(float value);

    public float getValue() {
        return vrml.nimbra.SFFloat.getValue(this);
    }

    public void setValue(float value) {
        vrml.nimbra.SFFloat.setValue(value, this);
    }
}
