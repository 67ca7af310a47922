package vrml.field;

import vrml.Field;

public class SFFloat extends Field {
    public SFFloat() {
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
