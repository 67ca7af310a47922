package vrml.field;

import vrml.MField;

public class MFTime extends MField {
    // A standalone value of the type's default.
    public MFTime() {
        construct(0, (double[]) null);
    }

    public MFTime(int size, double[] values) {
        construct(size, values);
    }

    public MFTime(double[] values) {
        construct(values.length, values);
    }

    private native long construct(int size, double[] values);

    public void getValue(double[] values) {
        double[] v = vrml.nimbra.MFTime.getValue(this);
        System.arraycopy(v, 0, values, 0, Math.min(v.length, values.length));
    }

    public double get1Value(int index) {
        return vrml.nimbra.MFTime.getIndexedValue(index, this);
    }

    public void setValue(double[] values) {
        vrml.nimbra.MFTime.setValue(values, this);
    }

    public void set1Value(int index, double value) {
        vrml.nimbra.MFTime.setIndexedValue(index, value, this);
    }

    public void setValue(int size, double[] values) {
        setValue1(size, values);
    }

    private native void setValue1(int size, double[] values);

    public native void addValue(double value);

    public native void insertValue(int index, double value);
}
